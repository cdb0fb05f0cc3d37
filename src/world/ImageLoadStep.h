#pragma once
// One step of an image loader, written once in its loader's table: the name
// the graphics loader traces it by ("CGraphicsLoader::" before it), the line
// the graphics loader writes when the step fails, and the step's loading,
// which writes its own progress and failure lines and stops at its first
// failed image.
template <class Loader>
struct ImageLoadStep {
    const char* name;
    const char* failure;
    bool (*load)(Loader& loader);
};
