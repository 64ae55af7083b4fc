#include <cstdio>

int main() {
    std::puts("LOTUS TO C.A.D. (.DXF) FILE CONVERSION");
    return 0;
}
