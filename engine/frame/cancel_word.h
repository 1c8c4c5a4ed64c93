// The caller's cancel word: a plain int the caller owns and other threads
// write, read through an atomic reference.
#pragma once

namespace canvora::engine {

// True when the word is set (null: never).
bool CancelRequested(const int* cancelWord);

}  // namespace canvora::engine
