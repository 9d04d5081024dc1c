// A growable list of points, kept as one array of POINTs so that it can be
// handed to Polyline as it is. The stage draws an object's outline with it.
#pragma once

#include <windows.h>

#include <cstdint>

class PointList {
  public:
    PointList() = default;
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;
    ~PointList();

    // Adds one point at the end; 1 (list unchanged) when no memory can be had.
    int Append(std::int16_t x, std::int16_t y);
    // Appends the n points in order; stops at the first that cannot be added.
    int AppendAll(const POINT* array, std::int16_t n);
    // x = MulDiv(x, nx, dx), y = MulDiv(y, ny, dy) for every point.
    void Scale(int nx, int dx, int ny, int dy);

    const POINT* Points() const { return points; }
    std::int16_t Count() const { return count; }

  private:
    POINT* points = nullptr; // room for the next multiple of 8 points
    std::int16_t count = 0;
};
