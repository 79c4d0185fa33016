// Blur, driven pass by pass (horizontalStep, verticalStep and radius are set for reference; the taps come in
// _BlurOffset, in texture coordinates). Bilinear taps between texels do the weighting.
uniform float horizontalStep;
uniform float verticalStep;
uniform float radius;
uniform vec4 _BlurOffset;
#pass
// Four taps on the diagonals: a 3 x 3 kernel in one pass, for small spreads at full size.
void main() {
  vec2 o = _BlurOffset.xy;
  fragColor = (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o) + texture(_MainTex, v_uv + vec2(o.x, -o.y)) +
               texture(_MainTex, v_uv + vec2(-o.x, o.y))) * 0.25;
}
#pass
// Along one axis: the centre and a tap each side, weighted 6/16 and 5/16.
void main() {
  vec2 o = _BlurOffset.xy;
  fragColor = texture(_MainTex, v_uv) * 0.375 + (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) * 0.3125;
}
#pass
// Resample (down to a smaller image or back up), bilinear.
void main() { fragColor = texture(_MainTex, v_uv); }
