/*
 * Turns a walkability grid into an explicit Boost graph once, then answers shortest-length queries
 * on it. The constructor gives each cell the vertex id z * width + x and joins walkable
 * neighbours; Search runs A* from the start, guided by Octile, until GoalVisitor throws at the
 * goal. That exception is the way out of the library's loop, and the length is then read from the
 * distance array. Searches on one object write the same arrays, so they must run one at a time.
 */
#pragma once

// The peer: Boost Graph Library's astar_search on the same grid graph (8-connected, no corner
// cutting, cardinal 1 and diagonal sqrt(2)) with the same octile heuristic. All property maps
// are allocated once and reused; the library initialises them per search as it always does.

#include <cmath>
#include <cstdlib>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "engine/nav/grid_graph.h"

namespace NavBench {

class BoostGridAStar {
  public:
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, double>>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

    // Blocked cells get a vertex too, left without edges, so ids need no lookup table: with width
    // 256, cell (3, 2) is vertex 515.
    explicit BoostGridAStar(const Engine::Nav::GridGraph& grid)
        : width_(grid.Width()), graph_(static_cast<std::size_t>(grid.Width()) * grid.Depth()) {
        const double diagonal = std::sqrt(2.0);
        for (int z = 0; z < grid.Depth(); ++z)
            for (int x = 0; x < grid.Width(); ++x) {
                if (!grid.IsWalkable({x, z}))
                    continue;
                const Vertex v = Id(x, z);
                // Looking only towards higher x, higher z and the two diagonals of the next row
                // adds each undirected edge once. Neighbours can lie outside the grid, so
                // IsWalkable must be false there: Id(width, z) would name the first cell of row z
                // + 1.
                if (grid.IsWalkable({x + 1, z}))
                    boost::add_edge(v, Id(x + 1, z), 1.0, graph_);
                if (grid.IsWalkable({x, z + 1}))
                    boost::add_edge(v, Id(x, z + 1), 1.0, graph_);
                if (grid.IsWalkable({x + 1, z + 1}) && grid.IsWalkable({x + 1, z}) &&
                    grid.IsWalkable({x, z + 1}))
                    boost::add_edge(v, Id(x + 1, z + 1), diagonal, graph_);
                if (grid.IsWalkable({x - 1, z + 1}) && grid.IsWalkable({x - 1, z}) &&
                    grid.IsWalkable({x, z + 1}))
                    boost::add_edge(v, Id(x - 1, z + 1), diagonal, graph_);
            }
        const std::size_t n = boost::num_vertices(graph_);
        predecessor_.resize(n);
        distance_.resize(n);
        cost_.resize(n);
        color_.resize(n);
    }

    /// Length of the shortest path, or -1 when there is none.
    double Search(Engine::Nav::GridCell s, Engine::Nav::GridCell t) {
        const Vertex start = Id(s.x, s.z), goal = Id(t.x, t.z);
        auto index = boost::get(boost::vertex_index, graph_);
        try {
            boost::astar_search(
                graph_, start, Octile(this, goal),
                boost::predecessor_map(boost::make_iterator_property_map(predecessor_.begin(), index))
                    .distance_map(boost::make_iterator_property_map(distance_.begin(), index))
                    .rank_map(boost::make_iterator_property_map(cost_.begin(), index))
                    .color_map(boost::make_iterator_property_map(color_.begin(), index))
                    .visitor(GoalVisitor{goal}));
        } catch (const FoundGoal&) {
            // Final by now, because the octile estimate is consistent. A start equal to the goal
            // gives 0.
            return distance_[goal];
        }
        return -1.0;
    }

  private:
    struct FoundGoal {};
    struct GoalVisitor : boost::default_astar_visitor {
        Vertex goal;
        explicit GoalVisitor(Vertex g) : goal(g) {}
        // Called when a vertex leaves the queue; stopping at its first discovery could return a
        // longer length.
        void examine_vertex(Vertex u, const Graph&) const {
            if (u == goal)
                throw FoundGoal{};
        }
    };
    class Octile : public boost::astar_heuristic<Graph, double> {
      public:
        // width_ is declared before gx_ and gz_, so it is already set when they split the goal id
        // into column and row.
        Octile(const BoostGridAStar* owner, Vertex goal)
            : width_(owner->width_),
              gx_(static_cast<int>(goal) % width_),
              gz_(static_cast<int>(goal) / width_) {}
        double operator()(Vertex v) const {
            const int dx = std::abs(static_cast<int>(v) % width_ - gx_),
                      dz = std::abs(static_cast<int>(v) / width_ - gz_);
            const int lo = dx < dz ? dx : dz, hi = dx < dz ? dz : dx;
            // Diagonal steps cover the shorter axis and straight steps the rest: dx 3 and dz 5
            // give 3 * 1.41421 + 2, about 6.243.
            return lo * 1.4142135623730951 + (hi - lo);
        }

      private:
        int width_, gx_, gz_;
    };

    Vertex Id(int x, int z) const { return static_cast<Vertex>(z * width_ + x); }

    int width_;
    Graph graph_;
    std::vector<Vertex> predecessor_;
    std::vector<double> distance_;
    std::vector<double> cost_;
    std::vector<boost::default_color_type> color_;
};

}  // namespace NavBench
