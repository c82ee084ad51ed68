<rect x="9" y="9" width="14" height="2.4" rx="1.2" stroke="none"/>
<rect x="13.5" y="7" width="5" height="2.5" rx="1" stroke="none"/>
<path d="M10.5 12.8 H21.5 L20.6 24.2 Q20.5 25.5 19.2 25.5 H12.8 Q11.5 25.5 11.4 24.2 Z" stroke="none"/>
