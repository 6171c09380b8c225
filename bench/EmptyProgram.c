/* The least a program can do: the start of a process, beside which others' start is read. */
int main(void) { return 0; }
