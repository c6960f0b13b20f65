// Placeholder entry until the filter lands.
int main() { return 0; }
