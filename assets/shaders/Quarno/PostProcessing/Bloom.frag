// Bloom: pass 0 adds the blurred bright image to the source, pass 1 keeps what is brighter than the threshold
// (four taps, a quarter-size target), pass 2 blurs along the offsets.
uniform vec4 _Parameter;  // z threshold, w scale
uniform vec4 _OffsetsA;
uniform vec4 _OffsetsB;
uniform sampler2D _Bloom;
#pass
void main() {
  vec4 c = texture(_MainTex, v_uv);
  fragColor = vec4(c.rgb + texture(_Bloom, v_uv).rgb, c.a);
}
#pass
void main() {
  vec3 c = texture(_MainTex, v_uv + _OffsetsA.xy).rgb + texture(_MainTex, v_uv + _OffsetsA.zw).rgb +
           texture(_MainTex, v_uv + _OffsetsB.xy).rgb + texture(_MainTex, v_uv + _OffsetsB.zw).rgb;
  c *= 0.25;
  fragColor = vec4(max(c - vec3(_Parameter.z), vec3(0.0)) * _Parameter.w, 1.0);
}
#pass
void main() {
  vec3 c = texture(_MainTex, v_uv).rgb * 0.3 +
           (texture(_MainTex, v_uv + _OffsetsA.xy).rgb + texture(_MainTex, v_uv + _OffsetsA.zw).rgb) * 0.15 +
           (texture(_MainTex, v_uv + _OffsetsB.xy).rgb + texture(_MainTex, v_uv + _OffsetsB.zw).rgb) * 0.2;
  fragColor = vec4(c, 1.0);
}
