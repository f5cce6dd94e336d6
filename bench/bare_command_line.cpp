// The floor for the command line's start-up: a bare Qt core application that
// prints one line and ends.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    std::puts("1000 Ом ±5%");
    return 0;
}
