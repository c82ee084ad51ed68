<path d="M2 6 Q2 3 5 5 L19 17.5 Q21.5 20 19 22.5 L5 35 Q2 37 2 34 Z" stroke="none"/>
<path d="M18 6 Q18 3 21 5 L35 17.5 Q37.5 20 35 22.5 L21 35 Q18 37 18 34 Z" stroke="none"/>
<rect x="35" y="5" width="5" height="30" rx="2" stroke="none"/>
