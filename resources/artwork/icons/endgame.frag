<rect x="3" y="1" width="5" height="39" rx="2.5" stroke="none"/>
<rect x="8" y="4" width="28" height="21" stroke="none" fill-opacity="0.3"/>
<path d="M8 4 H15 V11 H8 Z M22 4 H29 V11 H22 Z M15 11 H22 V18 H15 Z M29 11 H36 V18 H29 Z M8 18 H15 V25 H8 Z M22 18 H29 V25 H22 Z" stroke="none"/>
