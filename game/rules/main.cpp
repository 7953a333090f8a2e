// The program entry of glimmerdeep.
int main() { return 0; }
