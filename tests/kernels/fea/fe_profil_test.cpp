// Profile LDL^T of the beam stiffness: the same numbers, bit for bit, as the
// general sparse LDL^T over the natural order, which it replaces for chains.
#include <gtest/gtest.h>

#include <Eigen/SparseCholesky>
#include <random>

#include "fe_profil.h"

namespace {

using Sparse = Eigen::SparseMatrix<double>;

// Upper triangle of a symmetric positive definite matrix made of
// overlapping dense blocks along the diagonal (block b at rows 5b .. 5b+9),
// like element blocks of a chain of beam elements; some entries exact zeros.
Sparse kette(int bloecke, std::mt19937_64& zufall) {
  const int n = 5 * bloecke + 5;
  std::normal_distribution<double> wert(0, 1);
  std::vector<Eigen::Triplet<double>> t;
  for (int b = 0; b < bloecke; ++b)
    for (int i = 0; i < 10; ++i)
      for (int j = i; j < 10; ++j)
        t.emplace_back(5 * b + i, 5 * b + j, i == j ? 20 + wert(zufall) : (zufall() % 5 == 0 ? 0.0 : wert(zufall)));
  Sparse A(n, n);
  A.setFromTriplets(t.begin(), t.end());
  A.makeCompressed();
  return A;
}

TEST(FeProfilLdlt, GleicheZahlenWieDieAllgemeineZerlegung) {
  std::mt19937_64 zufall(7);
  for (int fall = 0; fall < 20; ++fall) {
    const Sparse A = kette(3 + fall, zufall);
    const Eigen::Index n = A.cols();
    Eigen::SimplicialLDLT<Sparse, Eigen::Upper, Eigen::NaturalOrdering<int>> allgemein(A);
    ASSERT_EQ(allgemein.info(), Eigen::Success);
    kernels::FeProfilLdlt profil;
    ASSERT_TRUE(profil.analysieren(A));
    ASSERT_TRUE(profil.zerlegen(A));
    Eigen::MatrixXd B = Eigen::MatrixXd::Random(n, 3);
    B.col(2).setZero();
    B(n / 2, 2) = 1;  // a sparse right-hand side: zeros passed over
    const Eigen::MatrixXd X1 = allgemein.solve(B), X2 = profil.loesen(B);
    for (Eigen::Index i = 0; i < n; ++i) {
      EXPECT_EQ(profil.diagonale()(i), allgemein.vectorD()(i)) << fall << " " << i;
      for (int c = 0; c < 3; ++c) EXPECT_EQ(X2(i, c), X1(i, c)) << fall << " " << i << " " << c;
    }
    // And it solves: A X = B to rounding.
    const Sparse Avoll = A.selfadjointView<Eigen::Upper>();
    const Eigen::MatrixXd voll = Eigen::MatrixXd(Avoll);
    EXPECT_LT((voll * X2 - B).norm(), 1e-10 * B.norm());
  }
}

TEST(FeProfilLdlt, KeineKetteUndNullpivot) {
  // Column 3 reaching back to row 0 while column 2 starts at row 1: the
  // first rows do not ascend, the profile factorisation declines. A zero
  // pivot is reported.
  std::vector<Eigen::Triplet<double>> t = {{0, 0, 4}, {1, 1, 4}, {1, 2, 1}, {2, 2, 4}, {0, 3, 1}, {3, 3, 4}};
  Sparse A(4, 4);
  A.setFromTriplets(t.begin(), t.end());
  kernels::FeProfilLdlt profil;
  EXPECT_FALSE(profil.analysieren(A));
  std::vector<Eigen::Triplet<double>> s = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  Sparse S(2, 2);
  S.setFromTriplets(s.begin(), s.end());
  ASSERT_TRUE(profil.analysieren(S));
  EXPECT_FALSE(profil.zerlegen(S));
}

}  // namespace
