#include "shell/application.h"

int main(int argc, char** argv) { return RunApplication(std::vector<std::string>(argv + 1, argv + argc)); }
