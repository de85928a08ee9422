// Linked with a whole archive (the core, the network library, the gamepads' library) and no GL
// library: exists only to fail the build when a GL or GLUT call creeps into one of them.
int main() { return 0; }
