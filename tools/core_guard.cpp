// Linked with a whole archive (the core, the gamepads' library) and no GL library: exists only
// to fail the build when a GL or GLUT call creeps into it.
int main() { return 0; }
