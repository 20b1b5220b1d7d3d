// MoneyResource: the pay-out jump.
#include "game/production/money_resource.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/while_alive.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/tween/tweens.h"
#include "game/progression/currency_manager.h"

namespace woodyard {

// Plays the pay-out as one tween sequence whose completion callback does the paying, so cash
// changes only once the 1.5 second jump has ended.
void MoneyResource::AnimateAndGiveCash() {
  engine::Transform& t = transform();
  // From a height of 1 the landing point centres on 5 and, with the random offset, lies between 3
  // and 7.
  const engine::Vec3 target = t.position() + engine::Vec3{0, kJumpRise, 0} +
                              engine::Random::insideUnitSphere() * kJumpSpread;
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Jump(t, target, kJumpPower, 1, kJumpDuration))
      .SetLink(*this)
      // Pays once, for this life of the bundle only.
      .OnComplete(
          engine::WhileAlive(engine::PooledRef<MoneyResource>(this), [](MoneyResource& money) {
            // Pays before the despawn, while the bundle still belongs to this collection.
            CurrencyManager::AddCash(money.value);
            engine::Pool::Despawn(money.gameObject());
            money.transform().SetLocalScale({1, 1, 1});
          }));
}

}  // namespace woodyard
