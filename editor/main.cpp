// The program entry of tessaloom.
int main() { return 0; }
