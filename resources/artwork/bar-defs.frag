<linearGradient id="barFill" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#232a3d"/>
  <stop offset="0.08" stop-color="#171c2a"/>
  <stop offset="1" stop-color="#05070b"/>
</linearGradient>
<linearGradient id="barGlow" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#5d7cff" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#5d7cff" stop-opacity="0"/>
</linearGradient>
