<g transform="translate(0 @BAR_Y@)">
  <rect x="-1" y="0" width="@BAR_W@" height="132" fill="url(#barFill)"/>
  <rect x="-1" y="0" width="@BAR_W@" height="16" fill="url(#barGlow)"/>
  <rect x="-1" y="0" width="@BAR_W@" height="2" fill="#8fa6ff" fill-opacity="0.85"/>
  <rect x="-1" y="2" width="@BAR_W@" height="1" fill="#000000" fill-opacity="0.5"/>
</g>
