// Blur: a 3 x 3 tent of bilinear taps spread by radius x step pixels (each tap averages a 2 x 2 block).
uniform float horizontalStep;
uniform float verticalStep;
uniform float radius;
#pass
void main() {
  vec2 d = vec2(horizontalStep, verticalStep) * radius * _MainTex_TexelSize.xy;
  vec4 sum = texture(_MainTex, v_uv) * 4.0;
  sum += (texture(_MainTex, v_uv + vec2(d.x, 0.0)) + texture(_MainTex, v_uv - vec2(d.x, 0.0)) +
          texture(_MainTex, v_uv + vec2(0.0, d.y)) + texture(_MainTex, v_uv - vec2(0.0, d.y))) * 2.0;
  sum += texture(_MainTex, v_uv + d) + texture(_MainTex, v_uv - d) + texture(_MainTex, v_uv + vec2(d.x, -d.y)) +
         texture(_MainTex, v_uv + vec2(-d.x, d.y));
  fragColor = sum / 16.0;
}
