// A readable text dump of a region: what a saved mission holds, for tests,
// bug reports and the data tool.
#pragma once

#include <string>

class CRegion;

std::string DescribeRegion(const CRegion& region);
