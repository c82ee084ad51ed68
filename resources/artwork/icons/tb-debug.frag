<ellipse cx="16" cy="18.5" rx="5.2" ry="6.5" stroke="none"/>
<circle cx="16" cy="10.5" r="3.2" stroke="none"/>
<path d="M10.5 15 L7 13 M10.2 19 H6.5 M10.8 22.5 L7.5 25 M21.5 15 L25 13 M21.8 19 H25.5 M21.2 22.5 L24.5 25 M14 8 L12 5.5 M18 8 L20 5.5" fill="none" stroke-width="1.8" stroke-linecap="round"/>
<path d="M16 13 V24.5" fill="none" stroke="@TILE_BOT@" stroke-width="1.3"/>
