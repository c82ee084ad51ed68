<path d="M9 8.5 Q9 7.5 10 7.5 H20.5 L24 11 V23.5 Q24 24.5 23 24.5 H10 Q9 24.5 9 23.5 Z" stroke="none"/>
<rect x="12" y="7.5" width="8" height="5" fill="@TILE_BOT@" stroke="none"/>
<rect x="12" y="16" width="9" height="6.5" rx="0.8" fill="@TILE_BOT@" stroke="none"/>
