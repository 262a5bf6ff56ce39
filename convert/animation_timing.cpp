/*
 * Builds the play order as 0-based picture indices; two pictures with ping-pong give 0 1 1 0.
 */
#include "convert/animation_timing.h"

std::vector<int> frameOrder(int count, bool pingPong) {
  std::vector<int> order;
  for (int k = 0; k < count; ++k) order.push_back(k);
  if (pingPong)
    for (int k = count - 1; k >= 0; --k) order.push_back(k);
  return order;
}
