#include "comics/ComicsForPainting.h"

std::string ComicsForPainting::GetPlotTheme() { return ""; }

std::string ComicsForPainting::GetComicsPicInfo(levelXML const&) { return ""; }

std::string ComicsForPainting::GetPlotAnimationName(levelXML const&, bool) { return ""; }

bool ComicsForPainting::PlayComicPlot(std::string const&, std::string const&, std::function<void()>) { return false; }

std::vector<int> ComicsForPainting::keyNum() { return {}; }

std::vector<PlotDetails> ComicsForPainting::conversations() { return {}; }

void ComicsForPainting::AddCompleteNum(int) {}

void ComicsForPainting::RemoveHasCompletedNum(int) {}

void ComicsForPainting::FinishClear() {}

void ComicsForPainting::PopCarriedOut() {}

void ComicsForPainting::SetIsAnimation(bool) {}

void ComicsForPainting::SequentialExecutionPlot() {}
