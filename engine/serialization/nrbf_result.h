#pragma once
// The outcome of reading a binary-serialized stream: the decoded value, or where and why decoding stopped.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

// Why a stream could not be decoded: the byte offset of the fault and a readable description of it.
struct Error {
  size_t offset = 0;
  std::string message;  // already names the offset: "byte 17: unknown record type 0x2A"
};

// Either a value of T or the Error that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only valid when Ok().
  const T& Get() const& { return std::get<0>(state_); }
  T& Get() & { return std::get<0>(state_); }
  T&& Get() && { return std::get<0>(std::move(state_)); }

  // The error; only valid when !Ok().
  const Error& GetError() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

}  // namespace engine::nrbf
