<path d="M16 7 V18.5 M11 14 L16 19 L21 14" fill="none" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M8 19.5 V23.5 Q8 25 9.5 25 H22.5 Q24 25 24 23.5 V19.5" fill="none" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>
