// The packing parameter sets of the packing-database revisions. One row per line: pack type,
// material, vendor, size (as stored), then columns 1 to 23:
//   area, packing factor, void fraction, C1, C2, C3, nominal size,
//   RaschigConst5, RaschigConst1 .. RaschigConst4, CL, CV, nine Wallis constants.
// M marks a value the catalogue does not know. Adding a catalogued packing is adding a row.
#include "catalogue/packing_parameters.h"

#include "numeric/real.h"

namespace kolm::catalogue {
namespace {

constexpr double M = numeric::RMISS;

// Closes the sets of revisions 3 to 5 and the latest set.
constexpr PackDbRow kPlaceholder = {99, 7, 6, 9998, {M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}};

constexpr PackDbRow kLatest[] = {
    {1, 3, 6, 112, {285, 445.25, 0.66, 0.90563, -0.0601056, 0.787809, 0.01905, M, M, M, M, M, M, M, 0.287461, 1.00482, 0.0495, 1.8532, 1.554, 1.6759, -0.8202, 0.5348, 0.4808}},
    {15, 1, 9, 114, {220, 171, 0.91, M, M, M, 0.025, 2.696, 2.064, 0.528, 0.865, 5.0, 1.277, 0.346, M, M, M, M, M, M, M, M, M}},
    {100, 2, 3, 9999, {37, 49.21, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 701, {315, -1, 0.95, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 702, {213, -2, 0.97, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 703, {177, -3, 0.97, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 704, {M, -4, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 705, {M, -5, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {908, 7, 15, 656, {350, 0.125, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    // Published packing data: Billet & Schultes (1999) constants, the Kister & Gill packing
    // factors (1/ft values converted with 3.2808 and rounded to 0.01 1/m), vendor brochure data
    // for the Sulzer packings and one set of Stichlmair constants (25-mm Berl saddle). Numbers as
    // the sources print them; a value no source gives is M. Every Billet-Schultes value was
    // checked against the paper itself: R. Billet and M. Schultes, Trans IChemE 77A (1999),
    // Tables 2a and 2b; it settles the 50-mm ceramic Pall Ch (1.066) and gives the Mellapak 250Y
    // constants to the metal packing. These rows are the public packings.csv rows, value for
    // value (a test compares them when the file is at hand). Doubtful: the area and void of
    // plastic Intalox 50 mm.
    {15, 2, 9, 114, {223.5, 183.72, 0.954, M, M, M, 0.025, 2.627, 2.083, 0.719, 0.957, M, 1.44, 0.336, M, M, M, M, M, M, M, M, M}},  // PALL 1-IN OR 25-MM
    {15, 2, 9, 116, {139.4, 131.23, 0.965, M, M, M, 0.035, 2.629, 1.679, 0.644, 0.967, M, 1.012, 0.341, M, M, M, M, M, M, M, M, M}},  // PALL 1.375-IN OR 35-MM
    {15, 2, 9, 119, {112.6, 88.58, 0.951, M, M, M, 0.05, 2.725, 1.58, 0.784, 0.763, M, 1.192, 0.41, M, M, M, M, M, M, M, M, M}},  // PALL 2-IN OR 50-MM
    {15, 2, 9, 110, {368.4, 229.66, 0.933, M, M, M, 0.015, M, M, 0.59, 0.99, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 0.6-IN OR 15-MM
    {15, 1, 9, 116, {151.1, 131.23, 0.906, M, M, M, 0.035, 2.654, 1.742, 0.718, 0.927, M, 0.856, 0.38, M, M, M, M, M, M, M, M, M}},  // PALL 1.375-IN OR 35-MM
    {15, 1, 9, 119, {111.1, 85.3, 0.919, M, M, M, 0.05, 2.816, 1.757, 0.593, 0.698, M, 1.239, 0.368, M, M, M, M, M, M, M, M, M}},  // PALL 2-IN OR 50-MM
    {15, 3, 9, 119, {155.2, 141.07, 0.754, M, M, M, 0.05, 3.793, 3.024, 1.066, 0.233, M, 1.278, 0.333, M, M, M, M, M, M, M, M, M}},  // PALL 2-IN OR 50-MM
    {15, 2, 6, 111, {M, 256, 0.92, M, M, M, 0.016, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 0.625-IN OR 16-MM
    {15, 2, 6, 114, {205, 183, 0.94, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 1-IN OR 25-MM
    {15, 2, 6, 117, {130, 131, 0.95, M, M, M, 0.038, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 1.5-IN OR 38-MM
    {15, 2, 6, 119, {115, 89, 0.96, M, M, M, 0.05, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 2-IN OR 50-MM
    {15, 2, 6, 121, {92, 59, 0.97, M, M, M, 0.09, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 3.5-IN OR 90-MM
    {15, 1, 6, 114, {206, 180, 0.9, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 1-IN OR 25-MM
    {15, 1, 6, 119, {102, 85, 0.92, M, M, M, 0.05, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 2-IN OR 50-MM
    {15, 1, 6, 121, {85, 56, 0.92, M, M, M, 0.09, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // PALL 3.5-IN OR 90-MM
    {16, 3, 9, 114, {190, 587.26, 0.68, M, M, M, 0.025, 2.454, 1.899, 0.577, 1.329, M, 1.361, 0.412, M, M, M, M, M, M, M, M, M}},  // RASCHIG 1-IN OR 25-MM
    {16, 3, 9, 119, {95, M, 0.83, M, M, M, 0.05, 2.482, 1.547, M, M, M, 1.416, 0.21, M, M, M, M, M, M, M, M, M}},  // RASCHIG 2-IN OR 50-MM
    {16, 3, 9, 110, {312, 1246.7, 0.69, M, M, M, 0.015, M, M, 0.648, M, M, 1.276, 0.401, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.6-IN OR 15-MM
    {16, 3, 9, 108, {440, 3280.8, 0.65, M, M, M, 0.01, M, M, 0.791, M, M, 1.303, 0.272, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.375-IN OR 10-MM
    {16, 3, 9, 107, {771.9, 5249.28, 0.62, M, M, M, 0.006, M, M, 1.094, M, M, 1.13, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.25-IN OR 6-MM
    {16, 2, 9, 110, {378.4, 557.74, 0.917, M, M, M, 0.015, M, M, 0.455, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.6-IN OR 15-MM
    {16, 4, 9, 114, {202.2, M, 0.72, M, M, M, 0.025, M, M, 0.623, M, M, 1.379, 0.471, M, M, M, M, M, M, M, M, M}},  // RASCHIG 1-IN OR 25-MM
    {16, 3, 6, 109, {370, 1900, 0.64, M, M, M, 0.013, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.5-IN OR 13-MM
    {16, 3, 6, 114, {190, 587, 0.74, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 1-IN OR 25-MM
    {16, 3, 6, 119, {92, 213, 0.74, M, M, M, 0.05, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 2-IN OR 50-MM
    {16, 3, 6, 120, {62, 121, 0.75, M, M, M, 0.075, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 3-IN OR 75-MM
    {16, 2, 6, 112, {245, 984, 0.8, M, M, M, 0.019, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 0.75-IN OR 19-MM
    {16, 2, 6, 114, {185, 472, 0.86, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 1-IN OR 25-MM
    {16, 2, 6, 119, {95, 187, 0.92, M, M, M, 0.05, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 2-IN OR 50-MM
    {16, 2, 6, 120, {66, 105, 0.95, M, M, M, 0.075, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // RASCHIG 3-IN OR 75-MM
    {1, 3, 6, 114, {260, 360.89, 0.68, 32, 7, 1, 0.025, M, M, 0.62, M, M, 1.246, 0.387, M, M, M, M, M, M, M, M, M}},  // BERL 1-IN OR 25-MM
    {1, 3, 6, 109, {545, 787.39, 0.65, M, M, M, 0.013, M, M, 0.833, M, M, 1.364, 0.232, M, M, M, M, M, M, M, M, M}},  // BERL 0.5-IN OR 13-MM
    {1, 3, 6, 117, {164, 215, 0.7, M, M, M, 0.038, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // BERL 1.5-IN OR 38-MM
    {1, 3, 6, 119, {105, 150, 0.72, M, M, M, 0.05, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // BERL 2-IN OR 50-MM
    {1, 3, 6, 107, {900, M, 0.6, M, M, M, 0.006, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // BERL 0.25-IN OR 6-MM
    {10, 3, 6, 109, {623, M, 0.71, M, M, M, 0.013, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 0.5-IN OR 13-MM
    {10, 3, 6, 114, {256, 302, 0.73, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 1-IN OR 25-MM
    {10, 3, 6, 119, {114.6, 131.23, 0.761, M, M, M, 0.05, M, M, M, 0.747, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 2-IN OR 50-MM
    {10, 3, 6, 120, {92, 72, 0.79, M, M, M, 0.075, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 3-IN OR 75-MM
    {10, 1, 6, 114, {207, 131, 0.9, M, M, M, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 1-IN OR 25-MM
    {10, 1, 6, 119, {122.1, 91.86, 0.908, M, M, M, 0.05, M, M, M, 0.758, M, M, M, M, M, M, M, M, M, M, M, M}},  // INTX 2-IN OR 50-MM
    {9, 2, 4, 130, {230, 134, 0.97, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // IMTP NO.25
    {9, 2, 4, 131, {154, 79, 0.97, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // IMTP NO.40
    {9, 2, 4, 132, {98, 59, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // IMTP NO.50
    {9, 2, 4, 133, {56, 39, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // IMTP NO.70
    {28, 2, 8, 210, {168, 98, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // NUTTERRING NO-1
    {28, 2, 8, 215, {96, 59, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // NUTTERRING NO-2
    {28, 2, 8, 229, {83, 52, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // NUTTERRING NO-2.5
    {28, 2, 8, 218, {66, 43, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // NUTTERRING NO-3
    {2, 2, 3, 208, {232.5, 131.23, 0.971, M, M, M, M, 2.703, 1.996, 1.04, 0.641, M, M, M, M, M, M, M, M, M, M, M, M}},  // CMR NO-1P
    {2, 2, 3, 211, {174.9, 95.14, 0.974, M, M, M, M, 2.697, 1.841, 0.935, 0.632, M, M, M, M, M, M, M, M, M, M, M, M}},  // CMR NO-1.5P
    {2, 2, 3, 205, {356, M, 0.952, M, M, M, M, 2.644, 2.178, M, 0.882, M, 2.038, 0.495, M, M, M, M, M, M, M, M, M}},  // CMR NO-0.5P
    {2, 2, 3, 217, {103, 46, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // CMR NO-3P
    {2, 1, 3, 207, {185, 98, 0.94, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // CMR NO-1A
    {2, 1, 3, 216, {74, 39, 0.96, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // CMR NO-3A
    {25, 2, 9, 224, {315, M, 0.96, M, M, M, M, 3.56, 2.34, 0.75, 0.76, M, 1.5, 0.45, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-0.3
    {25, 2, 9, 206, {250, M, 0.975, M, M, M, M, 3.35, 2.2, 0.62, 0.78, M, 1.45, 0.43, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-0.5
    {25, 2, 9, 210, {160, M, 0.98, M, M, M, M, 3.491, 2.2, 0.75, 0.5, M, 1.29, 0.44, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-1
    {25, 2, 9, 215, {97.6, M, 0.985, M, M, M, M, 3.326, 2.096, 0.72, 0.464, M, 1.323, 0.4, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-2
    {25, 2, 9, 218, {80, M, 0.982, M, M, M, M, 3.26, 2.1, 0.62, 0.43, M, 0.85, 0.3, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-3
    {25, 1, 9, 215, {100, M, 0.96, M, M, M, M, 3.326, 2.096, 0.72, 0.377, M, 1.25, 0.337, M, M, M, M, M, M, M, M, M}},  // SUPER-RING NO-2
    {23, 2, 9, 114, {215, M, 0.96, M, M, M, 0.025, 2.627, 2.083, 0.714, 0.957, M, 1.44, 0.336, M, M, M, M, M, M, M, M, M}},  // RALU-RING 1-IN OR 25-MM
    {23, 2, 9, 117, {135, M, 0.965, M, M, M, 0.038, 2.629, 1.679, 0.644, 1.003, M, 1.277, 0.341, M, M, M, M, M, M, M, M, M}},  // RALU-RING 1.5-IN OR 38-MM
    {23, 2, 9, 119, {105, M, 0.975, M, M, M, 0.05, 2.725, 1.58, 0.784, 0.763, M, 1.192, 0.345, M, M, M, M, M, M, M, M, M}},  // RALU-RING 2-IN OR 50-MM
    {23, 1, 9, 114, {190, M, 0.94, M, M, M, 0.025, 2.841, 1.989, 0.719, 0.8, M, 1.32, 0.333, M, M, M, M, M, M, M, M, M}},  // RALU-RING 1-IN OR 25-MM
    {23, 1, 9, 117, {150, M, 0.93, M, M, M, 0.038, 2.843, 1.812, 0.64, 0.672, M, 1.32, 0.333, M, M, M, M, M, M, M, M, M}},  // RALU-RING 1.5-IN OR 38-MM
    {23, 1, 9, 119, {95.2, M, 0.983, M, M, M, 0.05, 2.843, 1.812, 0.64, 0.468, M, 1.52, 0.303, M, M, M, M, M, M, M, M, M}},  // RALU-RING 2-IN OR 50-MM
    {24, 1, 9, 210, {165, M, 0.94, M, M, M, M, 3.612, 2.401, 0.64, 0.485, M, 1.486, 0.36, M, M, M, M, M, M, M, M, M}},  // RALU-FLOW NO-1
    {24, 1, 9, 215, {100, M, 0.945, M, M, M, M, 3.412, 2.174, 0.64, 0.35, M, 1.27, 0.32, M, M, M, M, M, M, M, M, M}},  // RALU-FLOW NO-2
    {801, 2, 9, 627, {250, M, 0.945, M, M, M, M, 3.178, 2.558, 0.65, 0.191, M, 1.334, 0.385, M, M, M, M, M, M, M, M, M}},  // RALU-PAK 250YC
    {31, 1, 10, 114, {190, 131.23, 0.93, M, M, M, 0.025, 2.913, 2.132, 0.588, 0.538, M, 0.899, M, M, M, M, M, M, M, M, M, M}},  // TELLERETTE 1-IN OR 25-MM
    {33, 2, 13, 114, {199.6, 105, 0.975, M, M, M, 0.025, 2.755, 1.97, 1.369, 0.782, M, 1.376, 0.405, M, M, M, M, M, M, M, M, M}},  // VSP 1-IN OR 25-MM
    {33, 2, 13, 119, {104.6, 69, 0.98, M, M, M, 0.05, 2.806, 1.689, 1.135, 0.773, M, 1.222, 0.42, M, M, M, M, M, M, M, M, M}},  // VSP 2-IN OR 50-MM
    {21, 2, 7, 402, {141, 85, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXIMAX 300
    {21, 2, 7, 403, {85, 56, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXIMAX 400
    {701, 2, 7, 602, {558, 108, 0.91, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXIPAC 1Y
    {701, 2, 7, 606, {223, 72, 0.93, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXIPAC 2Y
    {701, 2, 7, 609, {134, 52, 0.96, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXIPAC 3Y
    {704, 2, 7, 853, {202, 53, 0.977, M, M, M, M, 2.986, 2.099, 0.678, 0.344, M, M, M, M, M, M, M, M, M, M, M, M}},  // GEMPAK 2A
    {704, 2, 7, 855, {335, 69, 0.93, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // GEMPAK 3A
    {702, 3, 7, 405, {282, 131, 0.7, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXERAMIC 28
    {702, 3, 7, 406, {157, 79, 0.74, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXERAMIC 48
    {702, 3, 7, 407, {102, 49, 0.85, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // FLEXERAMIC 88
    {509, 7, 8, 9999, {492, 68.9, 0.9, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // BX STANDARD
    {511, 7, 8, 9999, {700, 229.66, 0.85, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // CY STANDARD
    {504, 7, 8, 612, {125, 33, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 125Y
    {504, 7, 8, 619, {170, 39, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 170Y
    {504, 7, 8, 606, {223, 46, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 2Y
    {504, 7, 8, 614, {250, 66, 0.97, M, M, M, M, 3.157, 2.464, 0.554, 0.292, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 250Y
    {504, 7, 8, 616, {350, 75, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 350Y
    {504, 7, 8, 618, {500, 112, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 500Y
    {504, 7, 8, 624, {750, M, 0.97, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 750Y
    {504, 7, 8, 611, {125, 16, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 125X
    {504, 7, 8, 628, {170, 20, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 170X
    {504, 7, 8, 605, {223, 23, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 2X
    {504, 7, 8, 613, {250, 26, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 250X
    {504, 7, 8, 615, {350, M, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 350X
    {504, 7, 8, 617, {500, 82, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 500X
    {504, 1, 8, 614, {250, 72.18, 0.96, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAK 250Y
    {902, 7, 8, 633, {M, M, 0.99, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAKPL 202Y
    {902, 7, 8, 634, {250, 39, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAKPL 252Y
    {902, 7, 8, 639, {M, M, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAKPL 352Y
    {902, 7, 8, 635, {350, 69, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAKPL 452Y
    {902, 7, 8, 636, {500, 131, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},  // MELLAPAKPL 752Y
    kPlaceholder,
};

constexpr PackDbRow kRev3[] = {kPlaceholder};
constexpr PackDbRow kRev4[] = {kPlaceholder};
constexpr PackDbRow kRev5[] = {kPlaceholder};

constexpr PackingSets kCompiledSets = {kLatest, {}, {}, kRev3, kRev4, kRev5};

}  // namespace

const PackingSets& compiled_packing_sets() { return kCompiledSets; }

}  // namespace kolm::catalogue
