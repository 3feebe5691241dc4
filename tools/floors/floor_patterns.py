#!/usr/bin/env python3
"""Writes the floor patterns of the shop's floor styles: the pieces each style lays on a tile and
on the stage (content/templates/floors/) and their materials. Run from the repository root;
the output is kept in content/, so the game never runs this."""
import json
import random
C='content/'
def mat(name, rgb, shader='Groove/Lit'):
    open(C+'assets/materials/%s.json'%name,'w').write(json.dumps({"type":"Material","shader":shader,"properties":{"_BaseColor":rgb+[1]}})+'\n')
def r(v): return [round(x,4) for x in v]
def piece(i,parent,pos,scale,material,rot=None,mesh='Cube'):
    t={"position":r(pos)}
    if rot: t["rotation"]=r(rot)
    t["scale"]=r(scale)
    return {"id":i,"name":"Piece","parent":parent,"transform":t,"components":[{"type":"MeshRenderer","fields":{"mesh":mesh,"sharedMaterial":"assets/materials/%s.json"%material,"castShadows":False}}]}
def save(name, pieces, root_y):
    objs=[{"id":"pattern","name":"Floor Pattern","transform":{"position":[0,root_y,0]}}]+pieces
    open(C+'templates/floors/%s.json'%name,'w').write('{\n  "objects": [\n'+',\n'.join('    '+json.dumps(o) for o in objs)+'\n  ]\n}\n')
# Pieces lie in the unit square -0.5..0.5 of their parent's x and z; the root sits on the top face
# (y = 0.5 of a unit cube), and T is the thickness in parent units.
T=0.06
def lines(n, width, material, prefix, border=True):
    out=[]
    k=0
    for j in range(1 if border else 1, n):
        p=-0.5+j/n
        out.append(piece('%s%d'%(prefix,k),'pattern',[p,T/2,0],[width,T,1],material)); k+=1
        out.append(piece('%s%d'%(prefix,k),'pattern',[0,T/2,p],[1,T,width],material)); k+=1
    return out
def frame(width, material, prefix):
    out=[]
    for k,(x,z,sx,sz) in enumerate([(-0.5+width/2,0,width,1),(0.5-width/2,0,width,1),(0,-0.5+width/2,1,width),(0,0.5-width/2,1,width)]):
        out.append(piece('%s%d'%(prefix,k),'pattern',[x,T/2,z],[sx,T,sz],material))
    return out
mat('floor_neon_line',[0.25,0.95,1.0],'Groove/Unlit')
mat('floor_neon_edge',[1.0,0.3,0.85],'Groove/Unlit')
mat('floor_wood_grain',[0.42,0.26,0.13])
mat('floor_marble_vein',[0.5,0.5,0.58])
mat('floor_checker_dark',[0.14,0.14,0.18])
disco=[[1,0.3,0.35],[1,0.62,0.2],[1,0.9,0.25],[0.35,0.85,0.4],[0.3,0.6,1],[0.7,0.4,1]]
for i,c in enumerate(disco): mat('floor_disco_%d'%i,c)

# Neon grid: a bright edge and a cyan grid of three lines each way.
save('neon_grid_tile', frame(0.06,'floor_neon_edge','e')+lines(4,0.03,'floor_neon_line','l'), 0.5)
save('neon_grid_stage', lines(12,0.006,'floor_neon_line','l'), 0.5)
# Wood: dark grain lines along the planks.
save('wood_tile', [piece('g%d'%j,'pattern',[0,T/2,-0.5+(j+1)/5],[1,T,0.025],'floor_wood_grain') for j in range(4)]
     + [piece('k%d'%j,'pattern',[(-0.3 if j%2 else 0.25),T/2,-0.5+(j+0.5)/5],[0.02,T,0.2],'floor_wood_grain') for j in range(5)], 0.5)
save('wood_stage', [piece('g%d'%j,'pattern',[0,T/2,-0.5+(j+1)/24],[1,T,0.004],'floor_wood_grain') for j in range(23)], 0.5)
# Marble: a few thin grey veins at slants.
random.seed(7)
def veins(n, width, prefix, length, spread=0.3):
    out=[]
    for j in range(n):
        x=random.uniform(-spread,spread); z=random.uniform(-spread,spread); a=random.uniform(20,70)*random.choice([1,-1])
        out.append(piece('%s%d'%(prefix,j),'pattern',[x,T/2,z],[width,T,length],'floor_marble_vein',rot=[0,a,0]))
        # a short branch off each vein
        out.append(piece('%sb%d'%(prefix,j),'pattern',[x+0.08,T/2,z+0.05],[width*0.8,T,length*0.4],'floor_marble_vein',rot=[0,a+35,0]))
    return out
save('marble_tile', veins(4,0.032,'v',0.6,0.2), 0.5)
save('marble_stage', veins(6,0.005,'v',0.55,0.2), 0.5)
# Disco: squares in six colours with gaps, so the tints still show between them.
def squares(n, size, prefix):
    out=[]
    for a in range(n):
        for b in range(n):
            out.append(piece('%s%d_%d'%(prefix,a,b),'pattern',[-0.5+(a+0.5)/n,T/2,-0.5+(b+0.5)/n],[size/n,T,size/n],'floor_disco_%d'%((a*2+b*3)%6)))
    return out
save('disco_tile', squares(3,0.62,'s'), 0.5)
def border_squares(nx, nz, prefix):
    out=[]; k=0
    for a in range(nx):
        for z in (-0.5+0.5/nz, 0.5-0.5/nz):
            out.append(piece('%s%d'%(prefix,k),'pattern',[-0.5+(a+0.5)/nx,T/2,z],[0.7/nx,T,0.7/nz],'floor_disco_%d'%(k%6))); k+=1
    for b in range(1,nz-1):
        for x in (-0.5+0.5/nx, 0.5-0.5/nx):
            out.append(piece('%s%d'%(prefix,k),'pattern',[x,T/2,-0.5+(b+0.5)/nz],[0.7/nx,T,0.7/nz],'floor_disco_%d'%(k%6))); k+=1
    return out
save('disco_stage', border_squares(16,20,'s'), 0.5)
# Checkerboard: the tiles alternate already; the stage's rim takes a checker border.
def checker_border(nx, nz, prefix):
    out=[]; k=0
    for a in range(nx):
        for z in (-0.5+0.5/nz, 0.5-0.5/nz):
            if (a + (0 if z<0 else 1))%2==0:
                out.append(piece('%s%d'%(prefix,k),'pattern',[-0.5+(a+0.5)/nx,T/2,z],[1.0/nx,T,1.0/nz],'floor_checker_dark')); k+=1
    for b in range(1,nz-1):
        for x in (-0.5+0.5/nx, 0.5-0.5/nx):
            if (b + (0 if x<0 else 1))%2==0:
                out.append(piece('%s%d'%(prefix,k),'pattern',[x,T/2,-0.5+(b+0.5)/nz],[1.0/nx,T,1.0/nz],'floor_checker_dark')); k+=1
    return out
save('checkerboard_stage', checker_border(20,26,'c'), 0.5)
