// Linked with the whole core archive and no GL library: exists only to fail the build when a
// GL or GLUT call creeps into the core.
int main() { return 0; }
