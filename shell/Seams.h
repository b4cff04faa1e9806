#pragma once
// The wiring of the lower libraries' seams: every interface a lower library owns for calling up
// gets its implementation here, installed once before the main scene runs.

#include <string>
#include <vector>

// Installs the implementations (idempotent; they live for the run).
void InstallSeams();

// The names of the seams that have nothing installed; empty once the main scene is built.
std::vector<std::string> MissingSeams();
