// Blur: a 5 x 5 tent of bilinear taps spread by radius x step pixels.
uniform float horizontalStep;
uniform float verticalStep;
uniform float radius;
#pass
void main() {
  vec2 step = vec2(horizontalStep, verticalStep) * radius * 0.5 * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      float w = float(3 - abs(i)) * float(3 - abs(j));
      sum += texture(_MainTex, v_uv + vec2(float(i), float(j)) * step) * w;
      total += w;
    }
  }
  fragColor = sum / total;
}
