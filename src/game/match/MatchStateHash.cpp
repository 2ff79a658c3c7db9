/*
 * Writes the match out as text and hashes that text, so two runs that differ in hash can be
 * compared line by line to find where they parted. Floats are scaled and rounded to whole numbers
 * before they are written. Characters and projectiles appear in table order, so the same objects
 * in another order give another hash. Nothing in the match is changed by taking the fingerprint.
 */
#include "game/match/MatchStateHash.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/DamageEntity.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/SceneTables.h"

namespace {

// At 100 steps per unit, 1.234 becomes 123; halves round away from zero.
long long Quantised(float value, float perUnit) { return std::llround(static_cast<double>(value) * perUnit); }

void WritePosition(std::ostringstream& out, const Vector3& p) {
  out << Quantised(p.x, 100.0f) << ',' << Quantised(p.y, 100.0f) << ',' << Quantised(p.z, 100.0f);
}

}  // namespace

std::string MatchStateHash::Describe(const SceneTables& tables, const GameManager& game) {
  std::ostringstream out;
  out << "running " << game.isGameRunning << " ended " << game.isGameEnded << " wait " << game.amountAIWait << " alive "
      << game.amountAIAlive << " left " << tables.amountAILeft;
  if (const GameTimer* clock = tables.screen.matchClock()) out << " clock " << Quantised(clock->timeCount, 1000.0f);
  // Where the shared stream stands, read on a copy: a draw one run makes and
  // the other does not shows here before it shows anywhere else.
  Random stream = Random::Shared();
  out << " draw " << stream.NextUInt() << '\n';
  for (size_t i = 0; i < tables.listAllChar.size(); ++i) {
    const CharacterBase* c = tables.listAllChar[i].get();
    out << "char " << i;
    // An empty slot keeps its line, so a character missing from one run shows up as a difference.
    if (!c) {
      out << " none\n";
      continue;
    }
    out << " active " << c->gameObject().activeInHierarchy() << " at ";
    WritePosition(out, c->transform().position());
    if (c->tran_Rotate) out << " facing " << Quantised(c->tran_Rotate->eulerAngles().y, 10.0f);
    out << " hp " << c->Hp << '/' << c->HpMax << " level " << c->level << " exp " << c->kill_Exp << " points "
        << c->point_gold << " ani " << static_cast<int>(c->ani) << " energy " << c->energy << " reborn "
        << c->isRebornCount << " gun " << c->idGun << " top " << c->top << " killedBy " << c->idCharKillBy << " size "
        << Quantised(c->Huge, 1000.0f) << '\n';
  }
  for (const Ref<DamageEntity>& entry : tables.listAllWeapon) {
    const DamageEntity* d = entry.get();
    // Pooled projectiles that are not in flight are inactive and stay out of the text.
    if (!d || !d->gameObject().activeInHierarchy()) continue;
    out << "shot weapon " << d->idWeapon << " by " << (d->attacker ? d->attacker->idChar : -1) << " at ";
    WritePosition(out, d->transform().position());
    out << " size " << Quantised(d->transform().localScale().x, 1000.0f) << " back " << d->isComingBack << " stuck "
        << d->isStop << " hits " << d->list_ApplyDamage.size() << '\n';
  }
  return out.str();
}

uint64_t MatchStateHash::Compute(const SceneTables& tables, const GameManager& game) {
  // FNV-1a: stable across platforms and runs, unlike std::hash.
  uint64_t hash = 14695981039346656037ull;
  // The unsigned type keeps each byte in 0 to 255; a negative char would be sign-extended and flip
  // the upper bits of the hash as well.
  for (unsigned char byte : Describe(tables, game)) {
    hash ^= byte;
    // The product is meant to wrap modulo 2^64, which unsigned arithmetic guarantees.
    hash *= 1099511628211ull;
  }
  return hash;
}
