namespace zv { int AppPlaceholder() { return 0; } }
