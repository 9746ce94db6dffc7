// Hosts the precompiled Qt Test and Qt Widgets headers that the suites share.
int main() { return 0; }
