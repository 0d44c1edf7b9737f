#include <cstdio>

int main()
{
    std::puts("velor");
    return 0;
}
