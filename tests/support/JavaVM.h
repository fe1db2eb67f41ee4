#pragma once

namespace support {

/// Creates the VM, with the host's classes and checked JNI, on the calling thread. Once a process.
void createJavaVM();

}  // namespace support
