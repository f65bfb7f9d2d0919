#include "app/command.h"

int main(int argc, char** argv) {
  return app::RunMechakart(argc, argv);
}
