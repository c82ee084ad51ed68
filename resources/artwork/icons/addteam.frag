<circle cx="13" cy="11" r="7" stroke="none"/>
<path d="M0 36 C0 25 6 20 13 20 C20 20 26 25 26 36 Z" stroke="none"/>
<circle cx="25" cy="9" r="5.5" stroke="none" fill-opacity="0.75"/>
<path d="M27 17.5 C33 18 37 22 37 29 H29 C29 24 28 20 24 18 Z" stroke="none" fill-opacity="0.75"/>
<path d="M34 26 V40 M27 33 H41" fill="none" stroke-width="5" stroke-linecap="round"/>
