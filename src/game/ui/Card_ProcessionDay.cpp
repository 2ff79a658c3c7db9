/*
 * Switches the two result marks independently, skipping one not set.
 */
#include "game/ui/Card_ProcessionDay.h"

#include "engine/core/GameObject.h"

void Card_ProcessionDay::SetMarks(bool won, bool lost) {
  if (obj_Win) obj_Win->SetActive(won);
  if (obj_Lose) obj_Lose->SetActive(lost);
}
