{ The part of the VCL's StdCtrls unit the compile check's fixtures use. }
unit StdCtrls;

{$mode delphi}

interface

uses
  Classes;

type
  TLabel = class(TComponent)
  private
    FCaption: string;
  published
    property Caption: string read FCaption write FCaption;
  end;

  TButton = class(TLabel);

implementation

end.
