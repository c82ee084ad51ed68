<g fill="@INK@" fill-opacity="0.9">
  <rect x="137" y="110" width="10" height="36" rx="3"/>
  <rect x="153" y="110" width="10" height="36" rx="3"/>
</g>
