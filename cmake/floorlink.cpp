// Nothing runs: the program exists to be linked against one floor whole and the floors below it.
int main() {
    return 0;
}
