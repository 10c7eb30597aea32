// The program's main(), on its own in the entry point's archive: a program that writes main()
// itself (to read its own arguments first, say) still finds AfxWinMain there, and this object is
// then left out of the link.
#include "platform/classlib/app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
