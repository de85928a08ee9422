// Linked with the whole core archive (or the whole network library) and no GL library: exists
// only to fail the build when a GL or GLUT call creeps into either.
int main() { return 0; }
