// Grayscale: mixes the image toward its luminance by intensity.
uniform float intensity;
#pass
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(l), clamp(intensity, 0.0, 1.0)), c.a);
}
