// The scanning tests' devices: the scanner library's own test device, named
// by the project's configuration folder, and a fake library built here.
#pragma once

#include <cstdlib>
#include <string>

namespace canvora::launcher::testing {

// The library reads its configuration folder when it starts.
inline void UseTestScanner() { setenv("SANE_CONFIG_DIR", SANE_TEST_DEVICE_DIR, 1); }

inline std::string FakeScannerLibrary() { return FAKE_SCANNER_LIBRARY; }
inline std::string FakeScannerLibraryWithoutRead() { return FAKE_SCANNER_LIBRARY_WITHOUT_READ; }

}  // namespace canvora::launcher::testing
