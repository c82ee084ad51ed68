<circle cx="16" cy="16" r="7.2" fill="none" stroke-width="4" stroke-dasharray="2.83 2.83"/>
<circle cx="16" cy="16" r="6" fill="none" stroke-width="3.4"/>
<circle cx="16" cy="16" r="1.8" stroke="none"/>
