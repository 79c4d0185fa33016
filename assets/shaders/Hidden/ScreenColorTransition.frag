// Screen colour fade: the image blended toward _Color by _Alpha.
uniform float _Alpha;
#pass
void main() {
  vec4 c = texture(_MainTex, v_uv);
  fragColor = vec4(mix(c.rgb, _Color.rgb, clamp(_Alpha, 0.0, 1.0)), c.a);
}
