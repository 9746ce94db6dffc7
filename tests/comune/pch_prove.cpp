// Hosts the precompiled Qt Test and Qt Widgets headers that the suites of one
// folder share.
int main() { return 0; }
