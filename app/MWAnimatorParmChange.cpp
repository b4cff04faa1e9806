/*
 * Writes lists of named values into an animator when a state begins or ends. Both callbacks share
 * one routine and differ only in the lists they pass; for a name listed twice, the later entry is
 * written last.
 */
#include "app/MWAnimatorParmChange.h"

namespace {

void apply(engine::anim::Animator& a, std::vector<BoolData> const& bools, std::vector<FloatData> const& floats,
           std::vector<IntData> const& ints)
{
    for (auto const& b : bools)
        a.set_bool(b.name, b.data);
    for (auto const& f : floats)
        a.set_float(f.name, f.data);
    for (auto const& i : ints)
        a.set_integer(i.name, i.data);
}

} // namespace

void MWAnimatorParmChange::on_state_enter(engine::anim::Animator& animator, engine::anim::AnimatorState const&)
{
    apply(animator, BoolEnter, FloatEnter, IntEnter);
}

void MWAnimatorParmChange::on_state_exit(engine::anim::Animator& animator, engine::anim::AnimatorState const&)
{
    apply(animator, BoolExit, FloatExit, IntExit);
}
