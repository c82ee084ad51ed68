<path d="M22.4 12.4 A7 7 0 0 0 9.6 13.6" fill="none" stroke-width="2.8" stroke-linecap="round"/>
<path d="M9.6 19.6 A7 7 0 0 0 22.4 18.4" fill="none" stroke-width="2.8" stroke-linecap="round"/>
<path d="M24.5 8.5 V14 H19 Z" stroke="none" stroke-linejoin="round"/>
<path d="M7.5 23.5 V18 H13 Z" stroke="none" stroke-linejoin="round"/>
