#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // As the app does, leave without static destructors: the VM's and the audio threads still run.
    std::fflush(nullptr);
    ::_exit(status);
}
