# Cross build for arm64 Linux with Debian's aarch64-linux-gnu compiler and the
# arm64 library packages installed through multiarch (dpkg --add-architecture
# arm64). The programs run on this machine through qemu-aarch64, which is how
# ctest runs the test binaries and gtest_discover_tests lists them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 packages' .pc files only: the host's pkg-config would otherwise
# hand out the x86-64 library folders.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# -L / rather than the cross compiler's own sysroot: the programs link the
# multiarch libc in /usr/lib/aarch64-linux-gnu, and pairing it with the
# loader of /usr/aarch64-linux-gnu makes any thread or fork hang.
find_program(MECHAKART_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MECHAKART_QEMU_AARCH64};-L;/")

# Libraries and headers of the target only; programs (protoc-like tools,
# pkg-config) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
