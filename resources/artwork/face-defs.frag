<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="@FACE_TOP@"/>
  <stop offset="1" stop-color="@FACE_BOT@"/>
</linearGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="@GLOSS_OP@"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0.02"/>
</linearGradient>
