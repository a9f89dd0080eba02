# The independent computation of the linked traverse of tests/core/traverse_kinds_test.cpp:
# the textbook procedure (corrected angles, directions, increments, corrections, coordinates)
# in plain double arithmetic, written apart from the program. Run: python3 <this file>.
import math
A=(6215.47,4612.83); B=(5873.26,4905.18); C=(6010.58,5627.39); D=(6298.70,5901.64)
ang=[(255,49,24),(136,7,54),(240,16,2),(126,37,30),(237,3,36)]  # B,1,2,3,C right
dist=[220.49,194.71,198.33,196.62]
def deg(d,m,s): return d+m/60+s/3600
def trunc_sec(a):  # truncate to whole seconds
    return math.floor(a*3600+1e-9)/3600
def bearing(p,q): return math.degrees(math.atan2(q[1]-p[1],q[0]-p[0]))%360
def run(left=False, prop=False):
    aAB=trunc_sec(bearing(A,B)); aCD=trunc_sec(bearing(C,D))
    beta=[deg(*a) for a in ang]
    if left: beta=[360-b for b in beta]
    m=len(beta); meas=sum(beta)
    base=(aAB-aCD+180*m) if not left else (aCD-aAB+180*m)
    theor=base+360*round((meas-base)/360)
    fb=meas-theor
    corr=[b-fb/m for b in beta]
    a=aAB; dirs=[]
    for b in corr[:-1]:
        a=(a+180-b)%360 if not left else (a+b-180)%360
        dirs.append(a)
    last=(a+180-corr[-1])%360 if not left else (a+corr[-1]-180)%360
    dx=[d*math.cos(math.radians(t)) for d,t in zip(dist,dirs)]
    dy=[d*math.sin(math.radians(t)) for d,t in zip(dist,dirs)]
    fx=sum(dx)-(C[0]-B[0]); fy=sum(dy)-(C[1]-B[1]); P=sum(dist)
    f=math.hypot(fx,fy)
    n=len(dist)
    cx=[x-(fx*d/P if prop else fx/n) for x,d in zip(dx,dist)]
    cy=[y-(fy*d/P if prop else fy/n) for y,d in zip(dy,dist)]
    x,y=B; co=[]
    for a_,b_ in zip(cx,cy):
        x+=a_; y+=b_; co.append((x,y))
    return dict(aAB=aAB,aCD=aCD,meas=meas,theor=theor,fb=fb*3600,perm=60*math.sqrt(m),dirs=dirs,last=last,fx=fx,fy=fy,f=f,P=P,N=P/f,co=co)
for left in (False,True):
  for prop in (False,True):
    r=run(left,prop); print('left' if left else 'right','prop' if prop else 'equal')
    for k,v in r.items(): print(' ',k,v)
