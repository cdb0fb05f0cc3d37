// An empty program. The build links one per layer with the layer's whole
// archive and only the layers below it: a symbol the layer takes from a layer
// above it is then an undefined reference, and the build stops there.
int main() { return 0; }
