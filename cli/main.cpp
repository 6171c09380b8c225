/*
 * Sets up messages, then returns RunProgram's result for the arguments after argv[0].
 */
#include "Messages.h"
#include "Program.h"

int main(int argc, char** argv) {
    cli::SetUpMessages();
    return cli::RunProgram({argv + 1, argv + argc});
}
