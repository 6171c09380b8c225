#include "Program.h"

int main(int argc, char** argv) {
    return RunCrackProgram(argc, argv);
}
